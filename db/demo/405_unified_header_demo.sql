-- Demo rows of the header editor's partner, category, model and series fields: categories that show the
-- category rules, the companies' own series and numbering, a foreign supplier, a carrier that is also a
-- supplier, a rural producer with a property, an inactive customer and a model with a series format.
INSERT INTO morvo_fis.pais (id_pais, codigo_pais, nome) VALUES (2, 249, 'Estados Unidos');

INSERT INTO morvo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_pais) VALUES
  (14, 14, 'Global Seeds Inc.', 1, NULL, 'E', 2),
  (15, 15, 'Fazenda Boa Esperança', 1, '98.765.432/0001-98', 'J', NULL),
  (22, 22, 'Mercearia Encerrada Ltda', 0, '78.901.234/0001-62', 'J', NULL);
UPDATE morvo_ven.entidade SET nome_fantasia = nome WHERE nome_fantasia IS NULL;
-- the national entities are of the company's country
UPDATE morvo_ven.entidade SET id_pais = 1 WHERE id_pais IS NULL AND id_entidade BETWEEN 10 AND 30;

-- 105 is the carrier 300 registered as a supplier too (same entity 30).
INSERT INTO morvo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, id_entidade, situacao) VALUES
  (105, 'Transportes Rápido Ltda', '67890123000158', 'MS', 30, 'A'),
  (106, 'Global Seeds Inc.', NULL, 'EX', 14, 'A'),
  (107, 'Fazenda Boa Esperança', '98765432000198', 'MT', 15, 'A');
INSERT INTO morvo_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES
  (202, 'Mercearia Encerrada Ltda', '78901234000162', 'SP', 22);

INSERT INTO morvo_fin.cep (cep, id_cidade, logradouro) VALUES ('78000000', 5103403, 'Rodovia MT-010');
INSERT INTO morvo_pec.pecuarista (id_pecuarista, id_entidade, possui_cnpj, cpf_cnpj, cnpj) VALUES
  (1, 15, 1, '98765432000198', '98765432000198');
INSERT INTO morvo_pec.propriedade_rural (id_propriedade_rural, descricao, id_pecuarista, inscricao_produtor, endereco,
  cep, id_cidade) VALUES
  (1, 'Fazenda Boa Esperança - Sede', 1, '13.123.456-7', 'Rodovia MT-010, km 12', '78000000', 5103403);

INSERT INTO morvo_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, serie_padrao,
  especie_padrao, formato_serie) VALUES
  (5, '06', 'Nota Fiscal/Conta de Energia Elétrica', 0, '1', 'NFCEE', '000'),
  (6, '67', 'Conhecimento de Transporte Eletrônico para Outros Serviços', 1, '1', 'CTEOS', NULL);

INSERT INTO morvo_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd,
  devolucao, imprime_nota_devolucao, estoque, atualiza_estoque_entrada, frete, servicos, ativa,
  credito_icms_ativo_permanente, livro_fiscal, conta_debito, nota_complemento, relacionar_documentos,
  solicitar_boletim_ocorrencia, utiliza_permissao_usuario) VALUES
  (7, 'CRÉDITO DE ICMS DO ATIVO PERMANENTE', 1, 0, 0, 0, 'N', 0, 0, 1, 1, 1, 0, 0, 0, 0, 0),
  (8, 'ENERGIA ELÉTRICA', 5, 0, 0, 0, 'N', 0, 0, 1, 0, 1, 1, 0, 0, 0, 0),
  (9, 'COMPLEMENTO DE PREÇO', 2, 0, 0, 1, 'S', 0, 0, 1, 0, 1, 0, 1, 1, 0, 0),
  (10, 'DEVOLUÇÃO COM BOLETIM DE OCORRÊNCIA', 2, 1, 1, 1, 'S', 0, 0, 1, 0, 1, 0, 0, 0, 1, 0),
  (11, 'CATEGORIA RESTRITA', 2, 0, 0, 1, 'S', 0, 0, 1, 0, 1, 0, 0, 0, 0, 1);
SELECT setval('morvo_mat.sq_categoria_nota_entrada', 11);

-- Own series and species: company 1 numbers its return entries itself, company 2 through its NF-e counter.
INSERT INTO morvo_ven.parametros (codigo_empresa, serie_materia_prima, especie_materia_prima, serie_devolucao_saida,
  especie_devolucao_saida, controla_numeracao_nota, serie_nfe_ent_produtor_rural, especie_nfe_ent_produtor_rural,
  versao_xml_nfe) VALUES
  (1, '2', 'NFE', '3', 'NFE', 1, '920', 'NFP', '4.00'),
  (2, '1', 'NFE', '1', 'NFE', 0, '920', 'NFP', '3.10');
