-- Demo data of the unified incoming-invoice list: two companies, suppliers and customers, categories,
-- document models and thirty invoices of the last weeks in every state.
UPDATE morvo_fis.empresa SET cgc = '11.222.333/0001-81', uf = 'MS', id_pais = 1 WHERE codigo_empresa = 1;
INSERT INTO morvo_fis.empresa (codigo_empresa, razao_social, ramo_atividade, cgc, uf, id_pais)
VALUES (2, 'Agropecuária Demonstração S.A.', 'AGRO', '44.555.666/0001-10', 'MT', 1);
INSERT INTO morvo_fis.pais (id_pais, codigo_pais, nome) VALUES (1, 1058, 'Brasil');
INSERT INTO morvo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'Real', 'R$');

INSERT INTO morvo_mat.estado (uf, nome, codigo_orgao_sefaz, fuso_horario) VALUES
  ('MS', 'Mato Grosso do Sul', 50, '-04:00'), ('MT', 'Mato Grosso', 51, '-04:00'),
  ('SP', 'São Paulo', 35, '-03:00'), ('PR', 'Paraná', 41, '-03:00'), ('GO', 'Goiás', 52, '-03:00');
INSERT INTO morvo_fin.cidade (id_cidade, descricao, uf) VALUES
  (5002704, 'Campo Grande', 'MS'), (5103403, 'Cuiabá', 'MT'), (3550308, 'São Paulo', 'SP');

INSERT INTO morvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade) VALUES
  (10, 10, 'Distribuidora Campo Verde Ltda', 1, '12.345.678/0001-95', 'J'),
  (11, 11, 'Embalagens Pantanal Ltda', 1, '23.456.789/0001-07', 'J'),
  (12, 12, 'Química Cerrado S.A.', 1, '34.567.890/0001-11', 'J'),
  (13, 13, 'Comércio Fechado Ltda', 0, '45.678.901/0001-30', 'J'),
  (20, 20, 'Supermercado Boa Vista Ltda', 1, '56.789.012/0001-44', 'J'),
  (21, 21, 'João da Silva', 1, '123.456.789-09', 'F'),
  (30, 30, 'Transportes Rápido Ltda', 1, '67.890.123/0001-58', 'J');
INSERT INTO morvo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, id_entidade, situacao) VALUES
  (100, 'Distribuidora Campo Verde Ltda', '12345678000195', 'MS', 10, 'A'),
  (101, 'Embalagens Pantanal Ltda', '23456789000107', 'MT', 11, 'A'),
  (102, 'Química Cerrado S.A.', '34567890000111', 'SP', 12, 'A'),
  (103, 'Química Cerrado S.A. - Filial GO', '34567890000111', 'GO', 12, 'A'),
  (104, 'Comércio Fechado Ltda', '45678901000130', 'PR', 13, 'A');
INSERT INTO morvo_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES
  (200, 'Supermercado Boa Vista Ltda', '56789012000144', 'MS', 20),
  (201, 'João da Silva', '12345678909', 'MS', 21);
INSERT INTO morvo_ven.transportadora (sequencial_transportadora, razao_social, cgc, id_entidade) VALUES
  (300, 'Transportes Rápido Ltda', '67890123000158', 30);

INSERT INTO morvo_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, serie_padrao,
  especie_padrao) VALUES
  (1, '01', 'Nota Fiscal', 0, '1', 'NF'),
  (2, '55', 'Nota Fiscal Eletrônica', 1, '1', 'NFE'),
  (3, '57', 'Conhecimento de Transporte Eletrônico', 1, '1', 'CTE'),
  (4, '1B', 'Nota Fiscal Avulsa', 0, NULL, 'NFA');

INSERT INTO morvo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd,
  devolucao, imprime_nota_devolucao, estoque, atualiza_estoque_entrada, frete, servicos, ativa) VALUES
  (1, 'COMPRA DE MERCADORIAS', 2, 0, 0, 1, 'S', 0, 0, 1),
  (2, 'COMPRA DE MATERIAL DE USO E CONSUMO', 2, 0, 0, 1, 'S', 0, 0, 1),
  (3, 'DEVOLUÇÃO DE VENDA', 2, 1, 1, 1, 'S', 0, 0, 1),
  (4, 'CONHECIMENTO DE FRETE', 3, 0, 0, 0, 'N', 1, 0, 1),
  (5, 'SERVIÇOS TOMADOS', 1, 0, 0, 0, 'N', 0, 1, 1),
  (6, 'CATEGORIA DESATIVADA', 1, 0, 0, 0, 'N', 0, 0, 0);
SELECT setval('morvo_mat.sq_categoria_nota_entrada', 6);

-- Thirty invoices over the last six weeks, spread over both companies and every state (keys from 700001,
-- clear of the small keys that tests use).
INSERT INTO morvo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, codigo_cliente,
  nota_entrada, serie, especie, data_emissao, data_entrada, valor_total, total_produtos, situacao, origem,
  sequencial_categoria_entrada, id_modelo_documento_efd, codigo_indice, chave_acesso_nfe, importada, data_criacao)
SELECT 700000 + i,
       CASE WHEN i % 4 = 0 THEN 2 ELSE 1 END,
       CASE WHEN i % 10 = 7 THEN NULL ELSE 100 + i % 4 END,
       CASE WHEN i % 10 = 7 THEN 200 + i % 2 END,
       1000 + i, '1',
       CASE WHEN i % 10 = 7 THEN 'NFE' WHEN i % 9 = 4 THEN 'CTE' ELSE 'NFE' END,
       trunc(LOCALTIMESTAMP(0)) - ((i * 7) / 5 + 1) * interval '1 day',
       trunc(LOCALTIMESTAMP(0)) - ((i * 7) / 5) * interval '1 day',
       round((150 + i * 37.45)::numeric, 2), round((150 + i * 37.45)::numeric, 2),
       (ARRAY['A','A','F','F','F','D','V','C','O','L','R','F'])[1 + i % 12],
       CASE WHEN i % 10 = 7 THEN 'D' ELSE 'M' END,
       CASE WHEN i % 10 = 7 THEN 3 WHEN i % 9 = 4 THEN 4 WHEN i % 5 = 3 THEN 2 ELSE 1 END,
       CASE WHEN i % 9 = 4 THEN 3 ELSE 2 END, 1,
       NULL, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, trunc(LOCALTIMESTAMP(0)) - ((i * 7) / 5) * interval '1 day' + interval '9 hours 17 minutes'
  FROM generate_series(1, 30) i;
SELECT setval('morvo_mat.sq_nota_entrada', 700030);

-- The demo users work with both companies.
INSERT INTO morvo.empresa_usuario (usuario, codigo_empresa) VALUES
  ('NE_USUARIO', 1), ('NE_USUARIO', 2), ('NE_CONFIRMA', 1), ('NE_CONFIRMA', 2);
